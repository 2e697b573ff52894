#pragma once

#include "core/state/bloc.h"

#include <variant>

struct FetchSchedules {
    bool operator==(const FetchSchedules&) const = default;
};
using SchedulesEvent = std::variant<FetchSchedules>;

struct SchedulesInitial {
    bool operator==(const SchedulesInitial&) const = default;
};
using SchedulesState = std::variant<SchedulesInitial>;

// The signed-in user's class sessions. Loading them is not built yet: the store holds its initial state.
class SchedulesBloc : public Bloc<SchedulesEvent, SchedulesState> {
public:
    SchedulesBloc();
};
