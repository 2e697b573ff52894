#pragma once

#include "widgets/page_scaffold.h"

class MessageTextView;

// One message read whole, when its bubble shows it cut: the sender's name
// as the title over the text in a view that lays out only what it shows.
class WholeMessageScreen : public PageScaffold {
    Q_OBJECT

public:
    WholeMessageScreen(const QString& senderName, const QString& text, QWidget* parent = nullptr);

    MessageTextView* textView() const { return m_text; }

private:
    MessageTextView* m_text;
};
