/*
 * Finds the acoustic model and writes the language model and dictionary compiled into the program
 * to disk, then answers the paths of all three. acousticModelFolder tries its candidates in order
 * and takes the first one that holds an mdef file. prepare looks for the model before writing
 * anything, then copies the two resources out.
 */
#include "platform/speech/speech_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SpeechModel {

namespace {

bool holdsAcousticModel(const QString& folder)
{
    // An empty candidate, such as an unset environment variable, is skipped rather than probed.
    return !folder.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/mdef"));
}

// Copies a compiled-in file out; empty on success.
QString copyOut(const QString& resource, const QString& target)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("The speech model %1 is missing from the program").arg(resource);
    QFile out(target);
    // An existing file is overwritten. The write counts as failed unless every byte of the
    // resource was written.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(source.readAll()) != source.size())
        return QStringLiteral("Cannot write %1: %2").arg(target, out.errorString());
    return {};
}

} // namespace

QString acousticModelFolder()
{
    const QStringList candidates = {
        qEnvironmentVariable("KORVANI_SPEECH_ACOUSTIC_MODEL"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/speech/en-us"),
        QStringLiteral("/usr/share/pocketsphinx/model/en-us/en-us"),
    };
    for (const QString& folder : candidates) {
        if (holdsAcousticModel(folder))
            return folder;
    }
    return {};
}

Result<SpeechModelFiles> prepare(const QString& folder)
{
    SpeechModelFiles files;
    files.acousticModel = acousticModelFolder();
    if (files.acousticModel.isEmpty())
        return Result<SpeechModelFiles>::failure(QStringLiteral("No US English acoustic model found"));
    const QDir dir(folder);
    files.languageModel = dir.filePath(QStringLiteral("math-questions.lm"));
    files.dictionary = dir.filePath(QStringLiteral("math-questions.dict"));
    // The dictionary is copied only after the language model succeeded, and the first error ends
    // prepare.
    for (const auto& [resource, target] : {std::pair{QStringLiteral(":/speech/math-questions.lm"), files.languageModel},
                                           std::pair{QStringLiteral(":/speech/math-questions.dict"), files.dictionary}}) {
        const QString error = copyOut(resource, target);
        if (!error.isEmpty())
            return Result<SpeechModelFiles>::failure(error);
    }
    return Result<SpeechModelFiles>::success(files);
}

} // namespace SpeechModel
