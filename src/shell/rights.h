#pragma once

#include <QStringList>
#include <vector>

// What a right does to the ribbon: it only ever switches a button on.
struct RightEffect {
    enum Kind { Enable, Show, None };
    const char* right;  // UTILISATEURAUTORISATION.MENU
    const char* button; // the ribbon entry, by its starting caption
    Kind kind;
};

// One effect per grantable right, in the order of the authorisation menu.
const std::vector<RightEffect>& rightEffects();

// The effects the stored rights of a user grant, in the order they are applied: for each right of
// the menu, one effect per row whose MENU equals the right exactly (case, accents and blanks).
std::vector<RightEffect> grantedEffects(const QStringList& storedMenus);

// The right a screen asks of the user who opens it (empty: none). The users screen shows every
// password.
QString rightForScreen(const QString& screen);
