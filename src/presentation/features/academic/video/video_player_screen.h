#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class EmbeddedVideoPlayer;
class QPushButton;
class QStackedWidget;
class ScreenTitleBar;
class Spinner;
class ThemedLabel;
class VideoPageModel;

// The video page: one YouTube video on a black page, playing at once. Opened
// for an assignment, it shows below the player the hint "Watch 80% of the
// video to mark as completed", then the button "I have completed watching";
// a completion the server accepts says so, runs `onCompleted` and closes the
// page. The logic is VideoPageModel's; the player is EmbeddedVideoPlayer's.
class VideoPlayerScreen : public QWidget {
    Q_OBJECT

public:
    VideoPlayerScreen(const QString& videoId, const QString& title, std::optional<QString> assignmentId = std::nullopt,
                      std::function<void()> onCompleted = {}, QWidget* parent = nullptr);
    ~VideoPlayerScreen() override;

    VideoPageModel& model() const { return *m_model; }
    EmbeddedVideoPlayer* player() const { return m_player; }
    QPushButton* completeButton() const { return m_complete; }
    ThemedLabel* hint() const { return m_hintText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void layOutPlayer();

    std::function<void()> m_onCompleted;
    EmbeddedVideoPlayer* m_player;
    VideoPageModel* m_model;
    ScreenTitleBar* m_titleBar;
    QWidget* m_column;
    QWidget* m_playerBox;
    QStackedWidget* m_completion;
    QWidget* m_hint;
    ThemedLabel* m_hintText;
    QPushButton* m_complete;
    Spinner* m_marking;
    QWidget* m_nothing;
};
