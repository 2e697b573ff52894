/*
 * Hands out the media back-ends: each create call makes a new player or speech engine for the
 * caller to own, while the recogniser is one shared instance returned by reference.
 */
#include "platform/backends/media_plugin.h"

#include "platform/backends/sound/asset_sound_player.h"
#include "platform/backends/speech/qt_text_to_speech_engine.h"
#include "platform/backends/speech/shared_speech_recognizer.h"

std::unique_ptr<SoundPlayer> MediaPlugin::createSoundPlayer() { return std::make_unique<AssetSoundPlayer>(); }

std::unique_ptr<TextToSpeechEngine> MediaPlugin::createTextToSpeech() { return std::make_unique<QtTextToSpeechEngine>(); }

SpeechRecognizer& MediaPlugin::sharedSpeechRecognizer() { return ::sharedSpeechRecognizer(); }
