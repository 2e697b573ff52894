#pragma once

#include "widgets/icons.h"

#include <QWidget>

#include <functional>
#include <optional>

class IconView;
class QPushButton;
class QVBoxLayout;
class ThemedLabel;

// Where a screen's loaded content goes: an indigo spinner while it loads, the
// failure with "Retry", a centred text when there is nothing to show, or the
// content. A screen's render() makes one call:
//
//     m_view->showState(m_model->isLoading(), m_model->error(), m_model->notices().isEmpty());
//
// Among its children: "loading" (the spinner, or the placeholder that
// stands in for it), "errorText", "retry" and "emptyText" (ThemedLabels and
// the button).
class AsyncView : public QWidget {
    Q_OBJECT

public:
    enum class Shown { loading, error, empty, content };

    explicit AsyncView(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // The text shown when there is nothing to show ("No exams scheduled").
    void setEmptyText(const QString& text);
    // Puts the empty text `drop(window)` pixels below the view's top, centred
    // across (a quarter of the window's height, say); centred both ways
    // without it.
    void setEmptyTextDrop(std::function<int(const QWidget* window)> drop);
    // A large icon above the empty text, at `opacity` (a picture of what is missing).
    void setEmptyIcon(AppIcon icon, qreal opacity = 1.0);
    // What "Retry" does. Without it a failure shows its text alone.
    void setOnRetry(std::function<void()> retry);
    // An icon in the error colour over a failure's text; none unless set.
    void setErrorIcon(AppIcon icon);

    // What stands where the content will be while it loads, in place of the
    // spinner in the middle: a small spinner `top` pixels below the view's
    // top, centred across, or, with a `cardHeight`, a glass card that tall
    // with the spinner in its middle (the shape of what is on its way).
    struct Placeholder {
        int spinnerSize = 28;
        int top = 0;
        int cardHeight = 0;
    };
    void setLoadingPlaceholder(const Placeholder& placeholder);
    // A failure read as a line of a longer page: its text alone at the
    // view's top, centred across, in the running text (bodyLarge) and the
    // danger colour, instead of the error colour's text in the middle.
    void setErrorAsLine();
    // Whether the view is as tall as the state it shows (a part of a page
    // that scrolls, which its tallest state must not hold open) rather than
    // as its largest state; off unless set.
    void setSizedByShownState(bool sized);

    void showLoading();
    void showError(const QString& message);
    void showEmpty();
    void showContent();
    // The spinner while `loading`; else the failure when there is one; else
    // the empty text when `isEmpty`; else the content.
    void showState(bool loading, const std::optional<QString>& error, bool isEmpty);

    Shown shown() const { return m_shown; }
    ThemedLabel* errorLabel() const { return m_errorText; }
    ThemedLabel* emptyLabel() const { return m_emptyText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage(Shown shown, QWidget* page);
    void placeEmptyText();

    QWidget* m_content;
    class PageStack;
    PageStack* m_pages;
    QWidget* m_loading;
    QWidget* m_error;
    IconView* m_errorIcon = nullptr;
    ThemedLabel* m_errorText;
    QPushButton* m_retry;
    ThemedLabel* m_emptyText;
    QWidget* m_empty;
    QVBoxLayout* m_emptyLayout;
    std::function<int(const QWidget*)> m_emptyDrop;
    std::function<void()> m_onRetry;
    Shown m_shown = Shown::loading;
};
