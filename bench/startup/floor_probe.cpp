// The floor of the start-up benchmark: a bare Qt window with one label, at
// the application window's size, reporting its first frame.

#include "first_frame.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    probe::readOptions(argc, argv);
    probe::mark("main");
    QApplication app(argc, argv);
    probe::mark("application");

    QLabel label(QStringLiteral("Korvani math learning"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(1280, 800);
    new probe::FirstFrameReporter(label);
    probe::mark("window");
    label.show();
    probe::mark("shown");
    return app.exec();
}
