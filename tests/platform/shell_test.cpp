// Whether the desktop has a program for a file: the check behind the guides and the text
// document, which must fail for a missing file and for a type nothing installed opens.
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvanel {
namespace {

TEST(ShellCanOpen, NeedsTheFileAndAProgramForItsType) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ASSERT_TRUE(QDir().mkdir("Arxius_models"));
    auto write = [](const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Arxius_models/Dades.txt", "Notes\r\n");
    // Bytes of no known type: nothing is registered for them.
    write("Arxius_models/T_Gas.zq9", QByteArray("\x01\x02\x03\xfe\xff\x00\x07", 7));

    EXPECT_TRUE(ShellCanOpen("Arxius_models/Dades.txt"));  // the office's text editor
    EXPECT_FALSE(ShellCanOpen("Arxius_models/Missing.txt"));
    EXPECT_FALSE(ShellCanOpen("Arxius_models/T_Gas.zq9"));
    EXPECT_FALSE(ShellCanOpen("Arxius_models"));  // a folder is not a document
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace orvanel
