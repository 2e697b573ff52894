#pragma once

#include "core/json/json_record.h"

// A record over the same text as `kept` that reads it on its own: the object
// built to read a field goes with the copy, where the kept record (and every
// copy of it) would keep it. Work over every record of a long list (the
// summaries of 100,000 batches, the bars of a chart, the days of a batch's
// notes) reads each from a reading copy let go of at once, so the records
// kept hold their text alone until a screen reads them. A large record, read
// member by member, builds no whole object to read a field: it is read ahead
// and handed back as it is, as is one not over text. Any thread.
template <typename Record>
Record readingCopy(const Record& kept)
{
    kept.readAhead();
    if (!kept.holdsText())
        return kept;
    const QByteArray text = kept.toJson();
    if (text.size() >= JsonRecord::memberwiseFrom)
        return kept;
    return Record(text, QByteArrayView(text));
}
