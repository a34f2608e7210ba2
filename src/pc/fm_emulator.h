// The FM chip's emulator: Nuked OPL3, compiled from AdPlug's source in fm_emulator.c, and run at
// the chip's native rate (a sample every 288 cycles of its 14.31818 MHz clock). A C interface,
// as Nuked is C; pc::FmChip is its one user in the PC.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Nuked's entry points under names of this program's own: a program that also loads AdPlug's
// library (the tests, for its HSC player) would find them there too, under the plain names.
#define OPL3_Generate varnsel_nuked_generate
#define OPL3_GenerateResampled varnsel_nuked_generate_resampled
#define OPL3_Reset varnsel_nuked_reset
#define OPL3_WriteReg varnsel_nuked_write_reg
#define OPL3_WriteRegBuffered varnsel_nuked_write_reg_buffered
#define OPL3_GenerateStream varnsel_nuked_generate_stream
#define envelope_gen varnsel_nuked_envelope_gen
#include <nuked/nukedopl.h>

// Nuked's rate for no resampling: its own, 14,318,180 / 288 Hz rounded.
#define FM_EMULATOR_RATE 49716

// Until the second register set is written (where the OPL3's mode bit is too), the chip is an
// OPL2 and only its first set's 18 slots are run: the second's stay at their reset state, and
// silent, either way. From that write on Nuked runs whole.
typedef struct FmEmulator {
    opl3_chip chip;
    int whole;
} FmEmulator;

void fm_emulator_reset(FmEmulator* emulator);
// A register write (0x100 and above: the second register set), taken as Nuked takes a write,
// two samples after the one before it.
void fm_emulator_write(FmEmulator* emulator, uint16_t reg, uint8_t value);
// The next `count` samples of the chip's first output.
void fm_emulator_generate(FmEmulator* emulator, int16_t* out, size_t count);

#ifdef __cplusplus
}
#endif
