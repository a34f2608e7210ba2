// Nuked OPL3 from AdPlug's source, compiled in this one file (as C, which it is) with a sample of
// an OPL2 made from its own functions, and the loop that runs it at its native rate.
#include "pc/fm_emulator.h"

#include <nuked/nukedopl.c>

void fm_emulator_reset(FmEmulator* emulator) {
    OPL3_Reset(&emulator->chip, FM_EMULATOR_RATE);
    emulator->whole = 0;
}

void fm_emulator_write(FmEmulator* emulator, uint16_t reg, uint8_t value) {
    // Decoded as OPL3_WriteReg decodes the set. The write waits in Nuked's buffer, so the whole
    // chip runs before it lands.
    if (reg & 0x100) {
        emulator->whole = 1;
    }
    OPL3_WriteRegBuffered(&emulator->chip, reg, value);
}

// A slot whose envelope has ended (off: released to full attenuation) stays so until a key-on,
// which a register write makes between two samples; its envelope step would only set what the
// next step sets again before use (the increment) or what cannot reach its output (the level:
// at or past full attenuation every waveform gives 0, or -1 on its negative half). So it is
// left out; the phase, the feedback and the output still move, as the sign and the drums read
// them.
static inline __attribute__((always_inline)) void run_slot(opl3_slot* slot) {
    OPL3_SlotCalcFB(slot);
    OPL3_PhaseGenerate(slot);
    if (slot->eg_gen != envelope_gen_num_off) {
        OPL3_EnvelopeCalc(slot);
    }
}

// OPL3_SlotGenerate with the waveform's function called by name, so that it is inlined here: an
// OPL2 has the first four (the others are the OPL3's, reached through Nuked's own table). Both
// steps are inlined into each of the loop's calls, which the compiler would not do by itself
// (0.95x of the time with them as calls).
static inline __attribute__((always_inline)) void generate_slot(opl3_slot* slot) {
    const Bit16u phase = (Bit16u)(slot->pg_phase >> 9) + *slot->mod;
    switch (slot->reg_wf) {
        case 0:
            slot->out = OPL3_EnvelopeCalcSin0(phase, slot->eg_out);
            break;
        case 1:
            slot->out = OPL3_EnvelopeCalcSin1(phase, slot->eg_out);
            break;
        case 2:
            slot->out = OPL3_EnvelopeCalcSin2(phase, slot->eg_out);
            break;
        case 3:
            slot->out = OPL3_EnvelopeCalcSin3(phase, slot->eg_out);
            break;
        default:
            OPL3_SlotGeneratePhase(slot, phase);
            break;
    }
}

// OPL3_Generate's first output for a chip whose second register set is as reset: its steps in
// its order for the first set's slots 0 to 17 and channels 0 to 8 (the others add nothing to the
// mix and keep their state), without the second output. The timers, the noise and the write
// buffer move on as there.
static Bit16s generate_opl2(opl3_chip* chip) {
    for (int slot = 0; slot < 12; ++slot) {
        run_slot(&chip->slot[slot]);
        generate_slot(&chip->slot[slot]);
    }
    for (int slot = 12; slot < 15; ++slot) {
        run_slot(&chip->slot[slot]);
    }
    if (chip->rhy & 0x20) {
        OPL3_GenerateRhythm1(chip);
    } else {
        for (int slot = 12; slot < 15; ++slot) {
            generate_slot(&chip->slot[slot]);
        }
    }
    Bit32s mix = 0;
    for (int channel = 0; channel < 9; ++channel) {
        const opl3_channel* ch = &chip->channel[channel];
        const Bit16s accm = (Bit16s)(*ch->out[0] + *ch->out[1] + *ch->out[2] + *ch->out[3]);
        mix += (Bit16s)(accm & ch->cha);
    }
    chip->mixbuff[0] = mix;
    for (int slot = 15; slot < 18; ++slot) {
        run_slot(&chip->slot[slot]);
    }
    if (chip->rhy & 0x20) {
        OPL3_GenerateRhythm2(chip);
    } else {
        for (int slot = 15; slot < 18; ++slot) {
            generate_slot(&chip->slot[slot]);
        }
    }

    OPL3_NoiseGenerate(chip);
    if ((chip->timer & 0x3f) == 0x3f) {
        chip->tremolopos = (chip->tremolopos + 1) % 210;
    }
    if (chip->tremolopos < 105) {
        chip->tremolo = chip->tremolopos >> chip->tremoloshift;
    } else {
        chip->tremolo = (210 - chip->tremolopos) >> chip->tremoloshift;
    }
    if ((chip->timer & 0x3ff) == 0x3ff) {
        chip->vibpos = (chip->vibpos + 1) & 7;
    }
    chip->timer++;
    while (chip->writebuf[chip->writebuf_cur].time <= chip->writebuf_samplecnt) {
        opl3_writebuf* write = &chip->writebuf[chip->writebuf_cur];
        if (!(write->reg & 0x200)) {
            break;
        }
        write->reg &= 0x1ff;
        OPL3_WriteReg(chip, write->reg, write->data);
        chip->writebuf_cur = (chip->writebuf_cur + 1) % OPL_WRITEBUF_SIZE;
    }
    chip->writebuf_samplecnt++;
    return OPL3_ClipSample(mix);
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
            if (emulator->whole) {
                OPL3_Generate(chip, chip->samples);
            } else {
                chip->samples[0] = generate_opl2(chip);
            }
            chip->samplecnt -= chip->rateratio;
        }
        out[i] = chip->oldsamples[0];
        chip->samplecnt += 1 << RSM_FRAC;
    }
}
