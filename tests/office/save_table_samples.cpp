// Not a test: writes every sample table as NAME.txt (its cells as text, TAB between the
// fields and CR LF after each row), NAME.csv and NAME.ods into the folder given, for
// check_saved_tables.py to open in LibreOffice.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "lab/office/table_files.h"
#include "tests/office/table_samples.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_table_samples FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const auto& [name, text, cells] : orvanel::testing::SampleTables()) {
        const QString base = folder + "/" + QString::fromStdString(name);
        QFile raw(base + ".txt");
        if (!raw.open(QIODevice::WriteOnly)) return 1;
        std::string fields;
        for (const auto& row : cells) {
            for (std::size_t k = 0; k < row.size(); ++k) fields += (k ? "\t" : "") + row[k].text;
            fields += "\r\n";
        }
        raw.write(fields.data(), static_cast<qint64>(fields.size()));
        raw.close();
        if (!orvanel::SaveTable(base + ".csv", cells) ||
            !orvanel::SaveTable(base + ".ods", cells)) {
            return 1;
        }
    }
    return 0;
}
