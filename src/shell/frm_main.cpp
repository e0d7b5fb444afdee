/*
 * Builds the main window: a title band, the ribbon of entries, a hidden script panel and the MDI
 * area where screens open. Ribbon buttons and menu lines are kept by caption in buttons_ and
 * menuLines_; later steps look them up by caption to rename, show, hide or enable them. On the
 * first show the login runs, the company dataset is reopened, and the activity type changes
 * captions and hidden entries; BtnOuvrirClick repeats this for a new login. applyRights enables or
 * disables the governed entries from heldRights_, which applyLogin fills.
 */
#include "frm_main.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/error.h"
#include "error_report.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "ribbon.h"
#include "ribbon_icons.h"
#include "rights.h"
#include "screen_registry.h"
#include "script_panel.h"
#include "user_rules.h"
#include "window_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Captions of the ribbon entries that the activity type shows, hides or renames; they must match
// the captions in ribbonEntries exactly, because buttons_ is keyed by caption.
const QString tarifs = QStringLiteral("Tarifs");
const QString encours = QStringLiteral("Encours");
const QString sinistres = QStringLiteral("Sinistres");
const QString remorques = QStringLiteral("Remorques");

QColor pageColour(const QString& page)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("Clients"), QColor(0x1f, 0x6f, 0xb2)},   {QStringLiteral("Fournisseurs"), QColor(0xd9, 0x7a, 0x1e)},
        {QStringLiteral("Comptes"), QColor(0x2e, 0x8b, 0x57)},   {QStringLiteral("Impressions"), QColor(0x5a, 0x67, 0x78)},
        {QStringLiteral("Administration"), QColor(0x7b, 0x4f, 0xa6)}, {QStringLiteral("Outils"), QColor(0x1a, 0x8c, 0x8c)},
        {QStringLiteral("Engins"), QColor(0x8b, 0x5a, 0x2b)},    {QStringLiteral("Assurance"), QColor(0xb0, 0x30, 0x3a)},
    };
    // A page with no colour of its own gets dark grey.
    return colours.value(page, Qt::darkGray);
}

// Runs the action and reports a db::Error instead of letting it escape; any other exception passes
// through.
template <typename Action>
void guarded(Action action)
{
    try {
        action();
    } catch (const db::Error& e) {
        reportError(e);
    }
}

} // namespace

TFRMMAIN::TFRMMAIN(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TFRMMAIN"));
    setWindowTitle(QStringLiteral("Facturation & Suivi Clients"));
    // Resets the shared hand-over state before the login writes into it.
    handOver() = HandOver{};

    ribbon_ = new Ribbon(this);
    ribbon_->setHintTitle(QStringLiteral("Talvo Commerciale"));
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setBackground(QColor(0xe4, 0xe9, 0xf0));
    // The window that comes forward when another closes may have been left small or off the area.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* frame) {
        // A null frame, meaning no window is active any more, needs nothing.
        if (frame)
            keepWithinArea(frame);
    });
    MenuFenetre = buildWindowMenu(mdi_, this);
    menuBar()->addMenu(MenuFenetre);
    // Screens of the areas open others in this frame, one of a kind, as the ribbon does.
    setScreenShower([this](const QString& screen) { open(Opening::OneOfAKind, screen); });

    // The menus are built before buildRibbon, because the ribbon's right-click menus point at
    // MenuDocuments and MenuEngins.
    MenuDocuments = buildMenu(documentsMenu());
    MenuEngins = buildMenu(fleetMenu());
    MenuRapportsEngins = buildMenu(fleetReportsMenu());
    // Names the grantable rights; never shown.
    MenuAutorisations = new QMenu(this);
    for (const QString& right : authorisationMenu())
        MenuAutorisations->addAction(right);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBand());
    buildRibbon();
    layout->addWidget(ribbon_);
    buildScriptPanel();
    layout->addWidget(PanelScript);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);
    setWindowState(Qt::WindowMaximized);
    // This runs before any login, and applyLogin runs it again once the user's rights have been
    // read.
    applyRights();
}

TFRMMAIN::~TFRMMAIN()
{
    setScreenShower({});
}

QWidget* TFRMMAIN::buildTitleBand()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("TitleBand"));
    band->setStyleSheet(QStringLiteral("#TitleBand { background: #1f3f66; } #TitleBand QLabel { color: white; }"));
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(4, 2, 4, 2);
    // NoFocus keeps a click on these buttons from taking the keyboard focus away from the active
    // screen.
    auto quick = [&](QStyle::StandardPixmap picture, const QString& hint) {
        auto* b = new QToolButton(band);
        b->setIcon(style()->standardIcon(picture));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    BtnOuvrir = quick(QStyle::SP_DialogOpenButton, QStringLiteral("Ouvrir"));
    BtnPrecedent = quick(QStyle::SP_ArrowBack, QStringLiteral("Aller vers Ecran Précédant"));
    BtnSuivant = quick(QStyle::SP_ArrowForward, QStringLiteral("Aller vers Ecran Suivant"));
    connect(BtnOuvrir, &QToolButton::clicked, this, &TFRMMAIN::BtnOuvrirClick);
    // Previous and next cycle through the MDI windows in the area's own order.
    connect(BtnPrecedent, &QToolButton::clicked, mdi_, &QMdiArea::activatePreviousSubWindow);
    connect(BtnSuivant, &QToolButton::clicked, mdi_, &QMdiArea::activateNextSubWindow);

    LblTitre = new QLabel(QStringLiteral("Talvo Service"), band);
    QFont font = LblTitre->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    LblTitre->setFont(font);
    layout->addStretch();
    layout->addWidget(LblTitre);
    layout->addStretch();
    BtnFermer = new QPushButton(QStringLiteral("Fermer"), band);
    BtnFermer->setFocusPolicy(Qt::NoFocus);
    connect(BtnFermer, &QPushButton::clicked, this, &TFRMMAIN::BtnFermerClick);
    layout->addWidget(BtnFermer);
    return band;
}

void TFRMMAIN::buildRibbon()
{
    for (const QString& page : ribbonPages())
        ribbon_->addPage(page);
    for (const RibbonEntry& entry : ribbonEntries()) {
        const QString page = QString::fromUtf8(entry.page);
        const QString caption = QString::fromUtf8(entry.caption);
        // The page index is looked up from the entry's page name, and the icon is tinted with that
        // page's colour.
        QToolButton* b = ribbon_->addButton(int(ribbonPages().indexOf(page)), caption,
                                            tileIcon(QString::fromUtf8(entry.picture), pageColour(page)));
        // buttons_ keeps the untrimmed caption as its key, so lookups need the exact spacing, as
        // in " Factures Clients"; only the object name is trimmed, and an empty caption is named
        // BtnCalculatrice.
        b->setObjectName(caption.isEmpty() ? QStringLiteral("BtnCalculatrice") : caption.trimmed());
        b->setHidden(!entry.shown);
        if (entry.rightMenu == RightMenu::Documents) {
            b->setToolTip(QStringLiteral("Cliquer Avec le Bouton Droit pour Accéder aux avoirs"));
            setRightMenu(b, MenuDocuments);
        } else if (entry.rightMenu == RightMenu::Fleet) {
            setRightMenu(b, MenuEngins);
        }
        // The caption is captured by value, so entryClick gets the caption from construction even
        // after Ribbon::setCaption renames the button.
        connect(b, &QToolButton::clicked, this, [this, caption] { entryClick(caption); });
        buttons_.insert(caption, b);
    }
    ribbon_->setCurrentIndex(0);
}

QMenu* TFRMMAIN::buildMenu(const std::vector<MenuEntry>& entries)
{
    auto* menu = new QMenu(this);
    for (const MenuEntry& entry : entries) {
        // A null caption stands for a separator line.
        if (!entry.caption) {
            menu->addSeparator();
            continue;
        }
        const QString caption = QString::fromUtf8(entry.caption);
        // The slot captures entry by reference into the vector passed in, so that vector must
        // outlive the menu.
        menuLines_.insert(caption, menu->addAction(caption, this, [this, &entry] { menuClick(entry); }));
    }
    return menu;
}

void TFRMMAIN::buildScriptPanel()
{
    auto* panel = new ScriptPanel(this);
    PanelScript = panel;
    RichScript = panel->editor();
    BtnExecuterScript = panel->runButton();
    BtnFermerScript = panel->closeButton();
    PanelScript->hide();
}

// The context-menu signal is connected once per button; later calls only replace the menu in
// rightMenus_, which the slot reads at each right-click. This is how FormShow swaps the Sinistres
// menu to MenuRapportsEngins.
void TFRMMAIN::setRightMenu(QToolButton* b, QMenu* menu)
{
    if (!rightMenus_.contains(b)) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QToolButton::customContextMenuRequested, this, [this, b](const QPoint& at) {
            if (QMenu* m = rightMenus_.value(b))
                m->popup(b->mapToGlobal(at));
        });
    }
    rightMenus_.insert(b, menu);
}

QToolButton* TFRMMAIN::button(const QString& entry) const
{
    return buttons_.value(entry);
}

QMenu* TFRMMAIN::menuFor(RightMenu menu) const
{
    // Any other value gives nullptr.
    return menu == RightMenu::Documents ? MenuDocuments : menu == RightMenu::Fleet ? MenuEngins : nullptr;
}

QString TFRMMAIN::activityType() const
{
    TDataservice* module = TDataservice::instance();
    // Empty when there is no data module or when the company dataset is closed or has no row.
    if (!module || !module->Isociete().isOpen() || module->Isociete().isEmpty())
        return {};
    return module->Isociete().field(col::societe::TYPEACTIVITE).asString();
}

void TFRMMAIN::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // shownOnce_ limits FormShow to the first show, not every restore of the window.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TFRMMAIN::FormShow()
{
    const QString separator = QLocale::system().decimalPoint();
    // The system decimal point is saved, falling back to "." when the locale gives none.
    savedDecimalSeparator_ = separator.isEmpty() ? QStringLiteral(".") : separator;
    if (runLogin())
        applyLogin();
    // Tarifs is hidden at each login and shown again only for Transport.
    button(tarifs)->hide();
    reloadCompany();
    const QString activity = activityType();
    if (activity == QLatin1String("Transport")) {
        button(sinistres)->show();
        button(remorques)->show();
        Ribbon::setCaption(button(encours), QStringLiteral("Bons de Transport"));
        Ribbon::setCaption(button(sinistres), QStringLiteral("Rapports et Etats de Suivi"));
        setRightMenu(button(sinistres), MenuRapportsEngins);
        button(tarifs)->show();
    }
}

bool TFRMMAIN::runLogin()
{
    // exec blocks until the dialog closes; the outcome is read from the shared hand-over state,
    // not from exec's result.
    TFrmMotPasseUser login(this);
    login.exec();
    return handOver().loginAccepted;
}

void TFRMMAIN::reloadCompany()
{
    // Close then open rereads the company dataset; if open throws, the dataset stays closed and
    // the error is reported.
    if (TDataservice* module = TDataservice::instance())
        guarded([module] {
            module->Isociete().close();
            module->Isociete().open();
        });
}

void TFRMMAIN::applyLogin()
{
    // Once a login has been applied, Ouvrir stays disabled.
    BtnOuvrir->setEnabled(false);
    TDataservice* module = TDataservice::instance();
    if (!module)
        return;
    guarded([&] {
        const QString sigle = module->Isociete().field(col::societe::SIGLE).asString();
        const QString identite = module->dataset(ds::iutilisateur).field(col::utilisateur::IDENTITE).asString();
        // With sigle S and identity " U ", the title becomes "TALVOService: S : U".
        setWindowTitle(QStringLiteral("TALVOService: ") + sigle + QStringLiteral(" : ") + identite.trimmed());
    });
    // If reading the rights throws, heldRights_ keeps its previous value, and applyRights still
    // runs with it.
    guarded([&] { heldRights_ = userRights(*module, handOver().currentUser); });
    applyRights();
}

// Switches each governed entry and menu line on or off by the rights held. Rights only show: the
// activity type decides what else is hidden.
void TFRMMAIN::applyRights()
{
    for (const RightScope& scope : rightScopes()) {
        const bool held = holdsRight(heldRights_, QString::fromUtf8(scope.right));
        for (const char* caption : scope.entries) {
            QToolButton* b = button(QString::fromUtf8(caption));
            // Without the right, a button is only disabled, never hidden.
            b->setEnabled(held);
            // A held right shows an entry that ribbonEntries hides by default; an entry shown by
            // default is left as the activity type set it.
            if (held && !findRibbonEntry(QString::fromUtf8(caption))->shown)
                b->show();
        }
        for (const char* caption : scope.menuLines)
            menuLine(QString::fromUtf8(caption))->setEnabled(held);
    }
}

void TFRMMAIN::BtnOuvrirClick()
{
    // Unlike FormShow, this also renames entries for Assurance and does not show Sinistres or
    // Remorques; captions renamed by an earlier login are not set back here.
    if (runLogin())
        applyLogin();
    button(tarifs)->hide();
    reloadCompany();
    const QString activity = activityType();
    if (activity == QLatin1String("Assurance")) {
        Ribbon::setCaption(button(encours), QStringLiteral("Contrats d'Abonnements"));
        Ribbon::setCaption(button(QStringLiteral(" Factures Clients")), QStringLiteral("Contrats/Quittances"));
        Ribbon::setCaption(button(QStringLiteral("Règlements Fournisseurs")), QStringLiteral("feuilles de Caisse"));
    }
    if (activity == QLatin1String("Transport")) {
        Ribbon::setCaption(button(encours), QStringLiteral("Bons de Transport"));
        Ribbon::setCaption(button(sinistres), QStringLiteral("Rapports et Etats de Suivi"));
        setRightMenu(button(sinistres), MenuRapportsEngins);
        button(tarifs)->show();
    }
}

// The program never changes the decimal separator, so there is nothing to write back; the data
// module closes the connection when the program ends, right after this window.
void TFRMMAIN::BtnFermerClick()
{
    // The MDI windows are closed before the main window itself.
    mdi_->closeAllSubWindows();
    close();
}
