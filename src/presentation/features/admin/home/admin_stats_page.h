#pragma once

#include <QWidget>

class AsyncView;
class QVBoxLayout;

// The statistics page of the administration home, following the
// AdminStatsBloc of the home: a spinner while it loads; its failure with
// "Retry"; or the four count cards and the registration chart, and in the
// narrow layout the button that opens the console.
class AdminStatsPage : public QWidget {
    Q_OBJECT

public:
    // `narrow`: the page of the narrow layout, which leads to the console.
    // Reads the store of the home it is placed in (`parent` must be on it).
    AdminStatsPage(bool narrow, QWidget* parent);

Q_SIGNALS:
    // "ENTER ADMIN CONSOLE" was pressed.
    void openConsole();

private:
    void render();
    QWidget* loadedPage();

    bool m_narrow;
    // The loaded page goes into `m_content`, shown by `m_view`.
    QWidget* m_content;
    QVBoxLayout* m_contentLayout;
    AsyncView* m_view;
    QWidget* m_loaded = nullptr;
};
