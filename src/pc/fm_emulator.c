// Nuked OPL3 from AdPlug's source, compiled in this one file (as C, which it is) around the loop
// that runs it at its native rate.
#include "pc/fm_emulator.h"

#include <nuked/nukedopl.c>

void fm_emulator_reset(FmEmulator* emulator) {
    OPL3_Reset(&emulator->chip, FM_EMULATOR_RATE);
}

void fm_emulator_write(FmEmulator* emulator, uint16_t reg, uint8_t value) {
    OPL3_WriteRegBuffered(&emulator->chip, reg, value);
}

void fm_emulator_generate(FmEmulator* emulator, int16_t* out, size_t count) {
    opl3_chip* chip = &emulator->chip;
    for (size_t i = 0; i < count; ++i) {
        // At the native rate Nuked's resampler hands on the sample before the last whole (its
        // weights are one and nought), so its arithmetic is left out; its counters go on as
        // they do in OPL3_GenerateResampled.
        if (chip->samplecnt >= chip->rateratio) {
            chip->oldsamples[0] = chip->samples[0];
            chip->oldsamples[1] = chip->samples[1];
            OPL3_Generate(chip, chip->samples);
            chip->samplecnt -= chip->rateratio;
        }
        out[i] = chip->oldsamples[0];
        chip->samplecnt += 1 << RSM_FRAC;
    }
}
