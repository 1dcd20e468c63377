#pragma once

// Where a stadium stands for the player: open, next to unlock, or locked.
enum class StadiumStatus { Useable = 0, Buyable = 1, Buydisable = 2 };

// The buy switch's case of a status.
inline const char* StadiumStatusCase(StadiumStatus status) {
    switch (status) {
        case StadiumStatus::Useable:
            return "Useable";
        case StadiumStatus::Buyable:
            return "Buyable";
        case StadiumStatus::Buydisable:
            break;
    }
    return "Buydisable";
}
