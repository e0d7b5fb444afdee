#pragma once

#include <QStringList>
#include <vector>

// What a right opens to its holder: ribbon entries and lines of the ribbon's pop-up menus. For a
// user without it they are disabled; an entry hidden at start is shown to its holder only.
struct RightScope {
    const char* right;                  // UTILISATEURAUTORISATION.MENU
    std::vector<const char*> entries;   // ribbon entries, by the caption they start with
    std::vector<const char*> menuLines; // lines of the document, fleet and fleet-reports menus
};

// One scope per grantable right, in the order of the authorisation menu. An entry or line is in
// one scope at most; those in none are open to every logged-in user.
const std::vector<RightScope>& rightScopes();

// The right that governs a ribbon entry or a menu line; empty when none does.
QString rightForEntry(const QString& caption);
QString rightForMenuLine(const QString& caption);

// Whether the stored rights of a user hold a right: a row whose MENU equals it exactly (case,
// accents and blanks).
bool holdsRight(const QStringList& storedMenus, const QString& right);

// The right a screen asks of the user who opens it (empty: none). The users screen shows every
// password.
QString rightForScreen(const QString& screen);
