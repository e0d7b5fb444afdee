// Every table-rules registration of the areas names a shared dataset the data module declares: a
// name it does not declare would never be made, and its rules would silently never apply.
#include "areas.h"
#include "dataservice.h"
#include "table_rules.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(TableRules, EachRegisteredNameIsADeclaredSharedDataset)
{
    registerAreaTableRules();
    QSet<QString> declared;
    for (const SharedDatasetDecl& decl : TDataservice::declarations()) {
        const QString name = QString::fromLatin1(decl.name).toLower();
        EXPECT_FALSE(declared.contains(name)) << decl.name << " is declared twice";
        declared.insert(name);
    }
    const QStringList registered = tableRulesNames();
    EXPECT_FALSE(registered.isEmpty());
    for (const QString& name : registered)
        EXPECT_TRUE(declared.contains(name.toLower())) << name.toStdString() << " has rules but is not declared";
}
