#include "presentation/features/chat/chat_bloc.h"

ChatBloc::ChatBloc() : Bloc(ChatState{}) {}
