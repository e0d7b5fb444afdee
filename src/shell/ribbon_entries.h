#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// How an entry opens its screen.
enum class Opening {
    Nothing,          // the entry exists and does nothing
    // At most one child window of that screen; a second click brings it forward. Screens share
    // their datasets, so none opens twice.
    OneOfAKind,
    Modal,
    Catalogue,        // the calling mode set to 5 (management), then modal
    Report,           // a period report: the registered action asks the dates and shows it
    FleetReportsMenu, // pops up the fleet-reports menu at a fixed screen point
    Calculator,
    ScriptPanel,
};

enum class RightMenu { None, Documents, Fleet };

// One button of the ribbon. The caption it starts with is its name in the code, even when the
// activity type or a login re-captions it.
struct RibbonEntry {
    const char* page;
    const char* caption;
    bool shown;           // at start, before login and activity type change it
    const char* picture;  // the glyph drawn on the button
    Opening opening;
    const char* screen = "";          // registered screen or report name
    const char* assuranceScreen = ""; // when the activity type is "Assurance"
    const char* transportScreen = ""; // when it is "Transport"
    RightMenu rightMenu = RightMenu::None;
};

// A line of a pop-up menu; a null caption is a separator.
struct MenuEntry {
    const char* caption;
    Opening opening;
    const char* screen = "";
};

const QStringList& ribbonPages();
const std::vector<RibbonEntry>& ribbonEntries();
const RibbonEntry* findRibbonEntry(const QString& caption);
// The screen an entry opens for the company's activity type.
QString screenFor(const RibbonEntry& entry, const QString& activityType);

// Whether the opening shows a registered screen (or report), as opposed to a menu, a panel or nothing.
bool opensScreen(Opening opening);
// The screens and reports the ribbon and its menus name that are not built yet: their entries say
// so. A screen leaves this list in the change that registers it.
const QStringList& screensNotBuiltYet();
inline const QString notYetAvailable = QStringLiteral("Cet écran n'est pas encore disponible.");

const std::vector<MenuEntry>& documentsMenu();
const std::vector<MenuEntry>& fleetMenu();
const std::vector<MenuEntry>& fleetReportsMenu();

// The picture-only button that starts the calculator.
inline constexpr const char* calculatorEntry = "";
