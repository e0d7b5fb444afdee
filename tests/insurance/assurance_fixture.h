/*
 * Each test gets a fresh demonstration agency database, a data module opened on its path and
 * captured errors. `scalar` returns the first column of a query's first row, or an empty QVariant
 * when no row comes back.
 */
#pragma once

#include "db/statement.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

// A fresh demonstration insurance agency with its data module.
struct AssuranceTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoAssurance};
    CapturedErrors errors;
    // Members are built in declaration order, so `base` already exists and can give its path when
    // the module is built.
    TDataservice module{base.path(), nullptr};

    db::Dataset& ds(const char* name) { return module.dataset(QString::fromLatin1(name)); }
    QVariant scalar(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        const QVariant v = st.next() ? st.value(0) : QVariant();
        st.closeCursor();
        return v;
    }
};
