/*
 * Holds the output folder in a function-local static string and writes a grab of a window into
 * that folder as an image, after a short wait.
 */
#include "pictures.h"

#include <QDir>
#include <QTest>
#include <QWidget>

QString& picturesFolder()
{
    static QString folder;
    return folder;
}

void Pictures::save(QWidget* window, const QString& name)
{
    QTest::qWait(100);
    const QString path = QDir(picturesFolder()).filePath(name);
    EXPECT_TRUE(window->grab().save(path)) << "not written: " << path.toStdString();
}
