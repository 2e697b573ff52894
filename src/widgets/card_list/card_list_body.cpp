#include "widgets/card_list/card_list_body.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/spinner.h"
#include "widgets/themed_label.h"

#include <QVBoxLayout>

CardListBody::CardListBody(CardListView* list, const QString& emptyText, QWidget* parent)
    : QStackedWidget(parent), m_list(list), m_loading(new QWidget), m_empty(new ThemedLabel(emptyText, TextTone::text60))
{
    auto* spinner = new Spinner(36);
    spinner->setObjectName(QStringLiteral("loading"));
    spinner->setColor(AppColors::primary);
    spinner->setLineWidth(3);
    auto* centre = new QVBoxLayout(m_loading);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setFont(AppFonts::font(FontTokens::emptyText));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    addWidget(m_loading);
    addWidget(m_empty);
    addWidget(m_list);
}

void CardListBody::showState(bool loading)
{
    if (loading)
        setCurrentWidget(m_loading);
    else
        setCurrentWidget(m_list->model() && m_list->model()->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
}
