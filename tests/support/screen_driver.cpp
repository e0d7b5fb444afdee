/*
 * Test helpers for screens. Labels stand in for the listed screens while the real user screen is
 * kept. The next message box is captured and accepted. The modal watch timers share one parent so
 * that cancelPendingModals can delete them.
 */
#include "screen_driver.h"

#include "frm_utilisateur.h"
#include "screen_registry.h"

#include <QLabel>
#include <QMessageBox>

void registerStandIns()
{
    for (const char* name : {"TFrmClient", "TFrmMonnaie", "TFrmbontransport", "TFrmquittance", "TFrmencours", "Tfrmfacture",
                             "TFrmFournis", "TFrmfacturefournisseur"}) {
        const QString screen = QString::fromLatin1(name);
        registerScreen(screen, [screen](QWidget* parent) {
            auto* w = new QLabel(screen, parent);
            w->setWindowTitle(screen);
            return w;
        });
    }
    registerScreen(QStringLiteral("TFrmUtilisateur"), [](QWidget* parent) { return new TFrmUtilisateur(parent); });
}

void answerNextMessage(QString* text)
{
    onModal<QMessageBox>([text](QMessageBox* box) {
        *text = box->text();
        box->accept();
    });
}

QObject& pendingModals()
{
    // Being function-local and static, this parent is shared by every onModal timer and lasts as
    // long as the program.
    static QObject parent;
    return parent;
}

void cancelPendingModals()
{
    qDeleteAll(pendingModals().findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
}
