// Every ribbon entry and menu line that opens a screen names one that is registered, or one on the
// list of screens not built yet; never both, never neither.
#include "areas.h"
#include "ribbon_entries.h"
#include "screen_registry.h"

#include <QSet>
#include <gtest/gtest.h>

// Checks both ways: each screen an entry names is either registered or listed as not built, and
// each listed screen is named by some entry.
TEST(RibbonScreens, EachEntryOpensARegisteredScreenOrOneListedAsNotBuilt)
{
    // The areas register their screens first, so isScreenRegistered sees them.
    registerAreas();
    QSet<QString> named;
    auto check = [&](const QString& screen, const QString& where) {
        named.insert(screen);
        const bool registered = isScreenRegistered(screen);
        const bool listed = screensNotBuiltYet().contains(screen);
        // registered != listed fails both when a screen is registered and listed, and when it is
        // neither.
        EXPECT_TRUE(registered != listed) << where.toStdString() << " -> " << screen.toStdString()
                                          << (registered ? ": registered and still listed as not built"
                                                         : ": neither registered nor listed as not built");
    };
    for (const RibbonEntry& e : ribbonEntries()) {
        if (!opensScreen(e.opening))
            continue;
        // screenFor can pick a different screen per activity, so each entry is checked under the
        // default activity "" and under both special ones.
        for (const char* activity : {"", "Assurance", "Transport"})
            check(screenFor(e, QString::fromLatin1(activity)), QString::fromUtf8(e.caption) + " / " + activity);
    }
    for (const auto* menu : {&documentsMenu(), &fleetMenu(), &fleetReportsMenu()})
        for (const MenuEntry& e : *menu)
            if (e.caption && opensScreen(e.opening))
                check(QString::fromUtf8(e.screen), QString::fromUtf8(e.caption));
    // A listed screen that no entry names fails here, so the list cannot keep stale names.
    for (const QString& screen : screensNotBuiltYet())
        EXPECT_TRUE(named.contains(screen)) << screen.toStdString() << " is listed but no entry opens it";
}
