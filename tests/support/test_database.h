#pragma once

#include "db/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh embedded database with the whole schema, in a temporary folder removed afterwards.
// The schema is created once per test program and copied for each database, which keeps the
// tests fast without sharing any state between them.
class TestDatabase {
public:
    // Demo is the services company; the other two are the demonstration carrier and insurer.
    enum class Content { Schema, Demo, DemoTransport, DemoAssurance };
    explicit TestDatabase(Content content = Content::Schema);
    ~TestDatabase();

    const QString& path() const { return path_; }
    const QString& folder() const { return folderPath_; }
    db::Connection& connection(); // opened on first use

    // Runs statements outside any dataset (fixture rows), committed at once.
    void exec(const QString& sql);

private:
    QTemporaryDir folder_;
    QString folderPath_;
    QString path_;
    std::unique_ptr<db::Connection> connection_;
};
