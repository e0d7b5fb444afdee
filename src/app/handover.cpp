/*
 * Holds the one login state in a function-local static, created on first use and shared by every
 * caller.
 */
#include "handover.h"

HandOver& handOver()
{
    static HandOver values;
    return values;
}
