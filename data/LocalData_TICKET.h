#pragma once

#include <cstdint>
#include <string>

#include "data/LocalData.h"

// A use counter with a maximum ("bought today", "first name change still open", ...).
class LocalData_TICKET : public LocalDataOf<LocalData_TICKET> {
public:
    std::int32_t ticketMaxCount = 0;
    std::int32_t nowTicketCount = 0;

    LocalData_TICKET() : LocalDataOf(std::string(), LOCALDATA_TYPE::TICKET) {}
    LocalData_TICKET(std::string key_, int ticketCount)
        : LocalDataOf(std::move(key_), LOCALDATA_TYPE::TICKET), ticketMaxCount(ticketCount) {}

    // Counts a use; it does not check the maximum (callers ask UseableTicket first).
    void UseTicket();
    bool UseableTicket() const { return nowTicketCount < ticketMaxCount; }
    void ResetTicket();

    DIAMOND_JSON(LocalData_TICKET, ticketMaxCount, nowTicketCount, key, type)
};
