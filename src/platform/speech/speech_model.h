#pragma once

#include "core/async/result.h"

#include <QString>

// The files the recogniser decodes with: Debian's US English acoustic model
// and our language model of maths questions with its dictionary.
struct SpeechModelFiles {
    QString acousticModel;   // a folder
    QString languageModel;   // ARPA text
    QString dictionary;
};

namespace SpeechModel {

// The acoustic model folder: $KORVANI_SPEECH_ACOUSTIC_MODEL, else speech/en-us
// beside the program, else the one pocketsphinx-en-us installs. Empty when
// none of them holds a model.
QString acousticModelFolder();

// Writes the language model and dictionary compiled into the program into
// `folder`, and answers the three files, or why not.
Result<SpeechModelFiles> prepare(const QString& folder);

} // namespace SpeechModel
