// Small text and path helpers: the "|" variants of window texts and the
// folders along a file path.
#pragma once

#include <cstddef>

// Bytes of one slot filled by SplitVariants, its terminating 0 included.
inline constexpr std::size_t VariantSlotBytes = 4096;

// Copies the "|"-separated parts of text into consecutive slots of
// VariantSlotBytes each, every one 0-terminated. A part too long for a slot is
// cut and parts beyond slotCount are dropped, so nothing is written past the
// slotCount slots. Slots the text does not reach are left as they were.
void SplitVariants(const char* text, char* slots, std::size_t slotCount);

// Creates every missing folder along a '/'-separated path; the part after the
// last '/' is a file name and is not created. Failures are ignored: the open
// that follows reports them.
void CreatePath(const char* path);
