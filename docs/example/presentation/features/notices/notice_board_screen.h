#pragma once

#include "widgets/page_scaffold.h"

#include <functional>

class CardListBody;
class CardListView;
class NoticeBoardModel;
class NoticeListModel;

// The academy's notices, newest first; a cross on a card dismisses it. A
// dashboard can show it embedded: then it paints no background and its back
// arrow runs `onBack`.
class NoticeBoardScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit NoticeBoardScreen(bool isEmbedded = false, std::function<void()> onBack = {}, QWidget* parent = nullptr);

    NoticeBoardModel& model() const { return *m_model; }
    CardListView* list() const { return m_list; }

private:
    void render();

    NoticeBoardModel* m_model;
    NoticeListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_body;
};
