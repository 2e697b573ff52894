#pragma once

#include "platform/speech/text_to_speech_engine.h"
#include "domain/records/assistant_message.h"
#include "domain/records/assistant_profile.h"
#include "services/zubbly_service.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AuthProvider;
class SpeechRecognizer;
class SpeechService;
class TTSService;

// Where the assistant's voice comes from: the process's microphone recogniser
// and Qt TextToSpeech unless others are given (tests feed sound files and
// record what is spoken).
struct AssistantVoice {
    SpeechRecognizer* recognizer = nullptr;            // must outlive the model
    std::unique_ptr<TextToSpeechEngine> speechEngine;
};

// Everything the assistant sheet holds and does, without widgets: the
// conversation, the question in flight, the voice hold, today's count and the
// suspension, and the texts the sheet shows. The sheet rebuilds on `changed`,
// shows `refused` as a red message bar, opens the suspension dialog on
// `suspended` and scrolls to the end on `scrollToEnd`.
//
// Every rule and stored value is ZubblyService's; the voice comes from a
// SpeechService and a TTSService owned here.
class AskZubblyModel : public QObject {
    Q_OBJECT

public:
    static const QString connectionErrorText;
    static const QStringList quickChips;
    // An answer holds at most 1,000 tokens, a few thousand characters: a
    // longer message (a hostile or broken service, an edited store) is cut
    // to this before it is shown or stored.
    static constexpr qsizetype maxMessageChars = 8000;

    // Where the student's profile is read, at each question sent (a sign-in or a fetched profile while the
    // sheet is open counts from the next question on).
    using StudentSource = std::function<AssistantProfile()>;

    AskZubblyModel(const QString& userId, StudentSource student, AssistantVoice voice = {},
                   ZubblyService service = ZubblyService(), QObject* parent = nullptr);
    ~AskZubblyModel() override;

    // The signed-in student (or the guest) of `auth`.
    static QString userIdOf(const AuthProvider& auth);
    static AssistantProfile studentOf(const AuthProvider& auth);
    // The same, read from `auth` whenever it is asked (`auth` lives for the whole run).
    static StudentSource studentSourceOf(const AuthProvider& auth);

    // Starts the voice and loads the stored conversation, count and suspension.
    void start();
    // Stops listening and speaking for good; nothing is spoken after.
    void close();

    const QList<AssistantMessage>& messages() const { return m_messages; }
    bool isLoadingHistory() const { return m_isLoadingHistory; }
    bool isSending() const { return m_isSending; }
    bool isListening() const { return m_isListening; }
    const QString& spokenText() const { return m_spokenText; }
    int dailyCount() const { return m_dailyCount; }
    const std::optional<QDateTime>& banUntil() const { return m_banUntil; }
    // What the text field holds.
    const QString& draft() const { return m_draft; }

    // A suspension is in force now.
    bool isSuspended() const;
    bool isLimitReached() const { return m_dailyCount >= ZubblyService::dailyLimit; }
    // Voice input was tried and is not available here (no microphone or model).
    bool isVoiceUnavailable() const;

    // The texts of the sheet (the name and grade as they come from the
    // server, cut to a line).
    QString studentName() const;
    QString studentGrade() const;
    QString quotaText() const;
    QString headerGreeting() const;
    QString emptyGreeting() const;
    QString suspensionBanner() const;
    QString listeningText() const;
    QString lockNotice() const;
    QString muteToolTip() const;
    // The question a quick chip sends: its label without the leading emoji.
    static QString chipQuestion(const QString& label);

    // The text field changed (typed by the student; not told back to the field).
    void setDraft(const QString& text) { m_draft = text; }
    // Sends the text field's text.
    void sendDraft() { sendQuery(m_draft); }
    // The one road for a typed, chip or spoken question.
    void sendQuery(const QString& text);
    void sendChip(const QString& label) { sendQuery(chipQuestion(label)); }

    // The hold-to-speak button is pressed and released.
    void pressHoldStart();
    void pressHoldEnd();

    // "Clear History Memory": the count and the suspension stay.
    void clearMemory();

    // Text to speech.
    bool isMuted() const;
    bool isSpeaking() const;
    void toggleMute();
    // The message is being read aloud now (its button shows "Stop Speaking").
    bool isSpeakingMessage(const AssistantMessage& message) const;
    void speak(const QString& text);
    void stopSpeaking();

    SpeechService& speechService() const { return *m_speech; }
    TTSService& ttsService() const { return *m_tts; }

Q_SIGNALS:
    // Something the getters return changed.
    void changed();
    void refused(const QString& message);
    void suspended(const QDateTime& end);
    void scrollToEnd();

private:
    void addMessage(const QString& sender, const QString& text);
    void settle(const Result<ZubblyResult>& result);
    // Shows the suspension or the limit refusal when one applies; true then.
    bool refuseIfLocked(const QString& suspendedPrefix, const QString& suspendedSuffix, const QString& limitText);

    const QString m_userId;
    const StudentSource m_student;
    const ZubblyService m_service;
    std::unique_ptr<SpeechService> m_speech;
    std::unique_ptr<TTSService> m_tts;

    QList<AssistantMessage> m_messages;
    bool m_isLoadingHistory = true;
    bool m_isSending = false;
    bool m_isListening = false;
    QString m_spokenText;
    int m_dailyCount = 0;
    std::optional<QDateTime> m_banUntil;
    QString m_draft;
    std::optional<bool> m_voiceAvailable;
    bool m_closed = false;
};
