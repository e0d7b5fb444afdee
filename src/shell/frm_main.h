#pragma once

#include "ribbon_entries.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;
class Ribbon;

// The main window: a multiple-document frame under a ribbon. Its first show runs the login,
// applies the user's rights and adapts the ribbon to the company's activity type. Until a login
// is accepted nobody holds a right, so every entry a right governs is off.
class TFRMMAIN : public QMainWindow {
    Q_OBJECT
public:
    explicit TFRMMAIN(QWidget* parent = nullptr);
    ~TFRMMAIN() override;

    // A ribbon button by the caption it starts with.
    QToolButton* button(const QString& entry) const;
    Ribbon* ribbon() const { return ribbon_; }
    QMdiArea* mdiArea() const { return mdi_; }
    QMenu* menuFor(RightMenu menu) const;
    // A line of the document, fleet or fleet-reports menu by its caption.
    QAction* menuLine(const QString& caption) const { return menuLines_.value(caption); }
    QMenu* fleetReports() const { return MenuRapportsEngins; }
    QMenu* authorisations() const { return MenuAutorisations; }
    QWidget* scriptPanel() const { return PanelScript; }
    QString savedDecimalSeparator() const { return savedDecimalSeparator_; }

    // The three ways of opening a screen. Unknown screens open nothing (null).
    QWidget* FindorCreateForm(const QString& screen);
    QWidget* createAndShow(const QString& screen);
    void showModal(const QString& screen);

    // What a click on a ribbon entry or a menu line does.
    void entryClick(const QString& entry);
    void menuClick(const MenuEntry& entry);

    // What an entry says when nobody has logged in yet.
    static inline const QString loginFirst = QStringLiteral("Veuillez vous connecter (Ouvrir).");
    const QStringList& heldRights() const { return heldRights_; }

    void BtnOuvrirClick();
    void BtnFermerClick();

    QToolButton* BtnOuvrir;
    QToolButton* BtnPrecedent;
    QToolButton* BtnSuivant;
    QLabel* LblTitre;
    QPushButton* BtnFermer;
    QMenu* MenuDocuments;
    QMenu* MenuEngins;
    QMenu* MenuRapportsEngins;
    QMenu* MenuAutorisations;
    QMenu* MenuFenetre;
    QWidget* PanelScript;
    QTextEdit* RichScript;
    QPushButton* BtnExecuterScript;
    QPushButton* BtnFermerScript;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTitleBand();
    void buildRibbon();
    QMenu* buildMenu(const std::vector<MenuEntry>& entries);
    void buildScriptPanel();
    void setRightMenu(QToolButton* button, QMenu* menu);
    void open(Opening opening, const QString& screen);
    void refuseWithoutRight(const QString& screen, const QString& right);
    bool refusedWithoutRight(const QString& right);
    void applyRights();

    void FormShow();
    bool runLogin();
    void applyLogin();
    void reloadCompany();
    QString activityType() const;

    Ribbon* ribbon_;
    QMdiArea* mdi_;
    QHash<QString, QToolButton*> buttons_;
    QHash<QToolButton*, QMenu*> rightMenus_;
    QHash<QString, QAction*> menuLines_;
    QString savedDecimalSeparator_;
    QStringList heldRights_; // the logged-in user's, read at login
    bool shownOnce_ = false;
};
