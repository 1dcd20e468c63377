/*
 * Counts uses up or back to zero, marking the record changed each time.
 */
#include "data/LocalData_TICKET.h"

#include "data/Amount.h"

void LocalData_TICKET::UseTicket() {
    nowTicketCount = AddClamped(nowTicketCount, 1);
    _valueChanged = true;
}

void LocalData_TICKET::ResetTicket() {
    nowTicketCount = 0;
    _valueChanged = true;
}
