#pragma once

#include <QList>
#include <QRandomGenerator>

// One entry of `items`, each position equally likely (an entry that stands
// twice is picked twice as often); a default value when the list is empty.
// The generator is the caller's, so a seeded one gives a repeatable choice.
template <typename T>
T pickUniformly(const QList<T>& items, QRandomGenerator& random)
{
    if (items.isEmpty())
        return T();
    return items.at(qsizetype(random.bounded(quint32(items.size()))));
}
