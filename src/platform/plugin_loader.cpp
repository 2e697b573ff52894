/*
 * Tries the three folders in turn and returns the first instance loaded; each failure's reason is
 * kept, joined with semicolons into `problem` only when none loads and a place was given.
 */
#include "platform/plugin_loader.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QStringList>

QObject* loadPluginInstance(const QString& name, QString* problem)
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList problems;
    for (const QString& folder : {program, program + QStringLiteral("/../lib"), QStringLiteral(KORVANI_PLUGIN_DIR)}) {
        QPluginLoader loader(folder + QLatin1Char('/') + name);
        if (QObject* instance = loader.instance())
            return instance;
        problems.append(loader.errorString());
    }
    if (problem)
        *problem = problems.join(QStringLiteral("; "));
    return nullptr;
}
