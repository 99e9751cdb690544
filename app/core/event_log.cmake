# The playback event log: the persistent diagnostic record of what the player did.
lumora_add_library(lumora_event_log
    playback_event_log.cpp playback_event_log.h
)
target_link_libraries(lumora_event_log PUBLIC lumora_core Qt6::Core)
set_target_properties(lumora_event_log PROPERTIES AUTOMOC ON)
