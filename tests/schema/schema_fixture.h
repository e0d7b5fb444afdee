#pragma once

#include "db/dataset.h"
#include "test_database.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// A fresh database with the schema, plain SQL for fixture rows and reads, and datasets that
// write the way the program does (every column except those the database computes).
struct SchemaTest : ::testing::Test {
    TestDatabase base;
    db::Connection& conn = base.connection();

    void exec(const QString& sql) { base.exec(sql); }
    QVariant scalar(const QString& sql);
    double number(const QString& sql) { return scalar(sql).toDouble(); }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    // All rows of the table, ordered by the given columns, writable.
    std::unique_ptr<db::Dataset> table(const QString& name, const QString& order);
    // The rows of the table that match the condition, writable.
    std::unique_ptr<db::Dataset> rows(const QString& name, const QString& where);
};

// Amounts are compared to the millime.
constexpr double millime = 0.0005;
