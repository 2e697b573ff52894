#pragma once

#include "core/async/task.h"
#include "presentation/features/assistant/ask_zubbly_model.h"

#include <QList>
#include <QWidget>

class AssistantMessageBubble;
class ClampedText;
class IconButton;
class NoticeBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QuotaBadge;
class HoldSpeakButton;
class ThemedLabel;
class ZubblyAvatar;

// The student's conversation with the math assistant Zubbly: a sheet rising
// over the window to 85 % of its height, with the header (face, quota,
// greeting, mute, memory menu, close), the suspension banner, the messages or
// the empty state with its suggestions, the listening panel and the input row
// (or the notice that locks it). A thin view over AskZubblyModel.
class AskZubblyDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal heightShare = 0.85;
    // A long conversation shows its newest messages: the bubbles of earlier
    // ones come in slices of this many as the list is scrolled within
    // `sliceDistance` pixels of its top.
    static constexpr int bubblesPerSlice = 30;
    static constexpr int sliceDistance = 600;

    // Opens the sheet for the signed-in student (or the guest) over the
    // window of `context`; finishes when it closes. `voice` and `service`
    // replace the microphone, the speech engine and the assistant's clock.
    static Task<void> show(const QWidget* context, AssistantVoice voice = {}, ZubblyService service = ZubblyService());

    // Takes `state` over.
    explicit AskZubblyDialog(AskZubblyModel* state, QWidget* parent = nullptr);
    // Stops listening and speaking.
    ~AskZubblyDialog() override;

    AskZubblyModel& state() const { return *m_state; }
    // The bubbles built, oldest first: those of the newest messages.
    const QList<AssistantMessageBubble*>& bubbles() const { return m_bubbles; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    QWidget* buildMessageList();
    QWidget* buildListeningPanel();
    QWidget* buildInputArea();

    void rebuild();
    void syncMessages();
    // The bubbles of the slice of messages before the first one shown.
    void addEarlierBubbles();
    void addEarlierNearTop();
    void scrollToBottom();
    void showBanWarningDialog(const QDateTime& end);

    AskZubblyModel* m_state;
    ZubblyAvatar* m_avatar = nullptr;
    QuotaBadge* m_quota = nullptr;
    IconButton* m_mute = nullptr;
    NoticeBox* m_banner = nullptr;
    QStackedWidget* m_body = nullptr;
    QScrollArea* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_thinking = nullptr;
    QList<AssistantMessageBubble*> m_bubbles;   // of the messages from `m_firstShown` on
    qsizetype m_firstShown = 0;
    // Since earlier bubbles were added, until the student scrolls: how far the
    // view is kept from the list's end.
    int m_keepFromEnd = -1;
    QWidget* m_listening = nullptr;
    ClampedText* m_spoken = nullptr;
    NoticeBox* m_lockNotice = nullptr;
    QWidget* m_inputRow = nullptr;
    QLineEdit* m_field = nullptr;
    HoldSpeakButton* m_holdSpeak = nullptr;
};
