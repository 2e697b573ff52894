#pragma once

#include <QWidget>

#include <functional>

class IconButton;
class QHBoxLayout;
class ThemedLabel;

// The bar at the top of a page: an optional back arrow, the bold title, and
// the page's actions at the far end. Transparent, or (`Strip::glass`) on a
// frosted strip with a thin edge below, so content scrolling under it stays
// readable.
class ScreenTitleBar : public QWidget {
    Q_OBJECT

public:
    enum class Strip { none, glass };

    static constexpr int height = 64;

    explicit ScreenTitleBar(const QString& title, Strip strip = Strip::none, QWidget* parent = nullptr);

    // Shows the back arrow, which runs `onBack`.
    void setBack(std::function<void()> onBack);
    // The back arrow of a screen a dashboard may show: embedded, it runs
    // `onBack` (and shows only with one); on a page of its own, it closes
    // `page` when there is a page below.
    void setBackOf(QWidget* page, bool isEmbedded, std::function<void()> onBack);
    IconButton* backButton() const { return m_back; }

    QString title() const;
    void setTitle(const QString& title);
    // The title ("screenTitle"), for a page that fixes a font of its own.
    ThemedLabel* titleLabel() const { return m_title; }
    // Where the title sits between the back arrow and the actions; at the
    // start unless set. Centred, it stands in the middle of the bar, however
    // wide the back arrow and the actions on either side.
    void setTitleAlignment(Qt::Alignment alignment);
    // Adds a widget at the far end, after the ones added before.
    void addAction(QWidget* action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A centred title's inner margins, which move its text to the bar's middle.
    void centreTitle();

    Strip m_strip;
    IconButton* m_back;
    ThemedLabel* m_title;
    QHBoxLayout* m_actions;
    std::function<void()> m_onBack;
    bool m_centred = false;
};
