#pragma once

/// The kinds of event the analytics hook knows.
enum class AnalyticsEvents {
    StartApplication = 0,
    CloseApplication = 1,
    LogScreen = 2,
    Banner_click = 3,
    InterstitialClicked = 4,
    Custom = 5,
    LevelComplete = 6,
    SelectedNotesVariant = 7,
    FluteSwitched = 8,
    NamingSwithced = 9,
    Piano_click = 10,
    Help_click = 11,
    YouTube_click = 12,
    Fingering_click = 13,
    NameSwitching_click = 14,
    Flip_click = 15
};
