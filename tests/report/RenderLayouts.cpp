// Renders stored layouts, filled with a generated class, to PDF files so they
// can be looked at (pdftoppm turns them into pictures):
//   render_layouts OUT_FOLDER [STUDENTS] [LAYOUT ...]
// Layouts are read from SIJILL_HOME/layouts, else from the source tree.
#include "report/LayoutLibrary.h"
#include "report/ReportError.h"
#include "report/ReportPages.h"
#include "report/ReportPainter.h"
#include "report/SampleClass.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace sijill;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Set before any layout is built, so every layout below is laid out right to left.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // Without an output folder the usage is printed; exit status 2 keeps this apart from render
    // failures, which return 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_layouts OUT_FOLDER [STUDENTS] [LAYOUT ...]\n");
        return 2;
    }
    // The source tree is used only when SIJILL_HOME is unset or empty, so a home that is set wins.
    if (qEnvironmentVariableIsEmpty("SIJILL_HOME"))
        qputenv("SIJILL_HOME", QByteArray(SIJILL_SOURCE_DIR));
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // toInt gives 0 for text that isn't a number; without the argument 35 students are generated.
    const int students = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 35;
    QStringList names;
    for (int i = 3; i < argc; ++i)
        names << QString::fromLocal8Bit(argv[i]);
    // With no layouts named, every .json file in the layout folder is rendered, its name the file
    // name less ".json".
    if (names.isEmpty()) {
        for (const QString& f : QDir(report::LayoutLibrary::folder())
                                    .entryList({QStringLiteral("*.json")}, QDir::Files))
            names << f.chopped(5);
    }
    const report::ReportRowset rows = test::sampleClass(students);
    int failures = 0;
    for (const QString& name : names) {
        // A ReportError ends only this layout: its message is printed, it is counted, and the loop
        // goes on.
        try {
            report::ReportLayout layout = report::designOf(name);
            test::fillSampleHeader(layout);
            layout.setDataSource(rows);
            const report::LaidOutReport laid = report::layOut(layout);
            const QString file = QDir(out).filePath(name + QStringLiteral(".pdf"));
            report::writePdf(laid, file);
            std::printf("%s: %zu page(s), scale %.3f -> %s\n", qPrintable(name), laid.pages.size(),
                        laid.scale, qPrintable(file));
            for (const report::CutText& cut : laid.cutTexts)
                std::printf("  cut on page %d: %s %s \"%s\"\n", cut.page + 1,
                            qPrintable(cut.section), qPrintable(cut.control), qPrintable(cut.text));
        } catch (const report::ReportError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
