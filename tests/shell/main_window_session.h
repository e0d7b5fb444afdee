#pragma once

// The program started over the demonstration with the administrator logged in, and the frames it
// shows; shared by the tests of the main window's frames and windows.
#include "db/dataset.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "ribbon.h"
#include "screen_driver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

struct MainWindowSession : ::testing::Test {
    DemoModule demo;
    std::unique_ptr<TFRMMAIN> window;

    // Fixture rows go in before; the program starts and the administrator logs in.
    void logIn()
    {
        demo.start();
        onModal<TFrmMotPasseUser>([](TFrmMotPasseUser* dialog) {
            dialog->cbUtilisateur->setCurrentText(QStringLiteral("ADMIN"));
            dialog->edMotPasse->setText(QStringLiteral("ADMIN"));
            QTest::mouseClick(dialog->BtnValider, Qt::LeftButton);
        });
        window = std::make_unique<TFRMMAIN>();
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(handOver().loginAccepted);
    }
    void TearDown() override
    {
        cancelPendingModals();
        window.reset();
        EXPECT_TRUE(demo.errors.messages.isEmpty()) << demo.errors.messages.join('\n').toStdString();
    }

    // The first value of a check read through the program's own connection.
    QVariant scalar(const QString& sql)
    {
        db::Dataset q(demo.module->connection(), QStringLiteral("Check"));
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, 0);
    }

    QList<QMdiSubWindow*> frames()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return window->mdiArea()->subWindowList();
    }

    // Opens an entry as the user does, by its button on the ribbon.
    QWidget* open(const QString& entry)
    {
        QToolButton* b = window->button(entry);
        window->ribbon()->setCurrentWidget(b->parentWidget());
        QTest::mouseClick(b, Qt::LeftButton);
        QMdiSubWindow* active = window->mdiArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }
};
