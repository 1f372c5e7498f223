/*
 * Synthesises the game's sounds in code and registers them with the sound service. Fill walks
 * AllGameSounds and has Make build each clip: Describe adds the tones to a synth, and Recipe
 * supplies the peak the result is built to. Recipe also holds the interval handed to the service
 * with the clip. A new sound therefore needs a case in both Describe and Recipe, a name in
 * GameSoundName and an entry in AllGameSounds.
 */
#include "game/native/GameSoundBank.h"

#include "platform/audio/SoundService.h"
#include "platform/audio/SoundSynth.h"

namespace tanglo {

namespace {

// Equal-tempered pitches the chords are made of.
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.f,
                C7 = 2093.f;

// Sets only the common fields; wave, attack, overtone and endFrequency keep Tone's defaults unless
// the caller changes them afterwards.
Tone Note(float start, float seconds, float frequency, float decay, float gain = 1.f) {
    Tone t;
    t.start = start;
    t.seconds = seconds;
    t.frequency = frequency;
    t.decay = decay;
    t.gain = gain;
    return t;
}

// Gains here set the balance between the tones of one sound, while its overall level comes from
// Recipe. A value without a case adds no tones.
void Describe(GameSound sound, SoundSynth& s) {
    switch (sound) {
        case GameSound::PickUp: {
            // A soft rising bloop.
            Tone t = Note(0.f, 0.11f, 440.f, 0.05f);
            t.endFrequency = 700.f;
            t.overtone = 0.2f;
            t.attack = 0.008f;
            s.Add(t);
            break;
        }
        case GameSound::Wrap: {
            // A woody tick: a high triangle gone almost at once.
            Tone t = Note(0.f, 0.035f, 1750.f, 0.008f);
            t.wave = Wave::Triangle;
            t.attack = 0.001f;
            s.Add(t);
            // A fainter partial an octave up, 2 * 1750 Hz, that decays sooner than the main tone
            // and so brightens just the start of the tick.
            s.Add(Note(0.f, 0.03f, 3500.f, 0.005f, 0.25f));
            break;
        }
        case GameSound::Unwind: {
            // The tick falling: lower and turning down.
            Tone t = Note(0.f, 0.045f, 1250.f, 0.012f);
            t.endFrequency = 900.f;
            t.wave = Wave::Triangle;
            t.attack = 0.001f;
            s.Add(t);
            break;
        }
        case GameSound::Red: {
            // A muffled double bump, two close low notes: "not like that",
            // without the harshness of a buzzer.
            Tone a = Note(0.f, 0.16f, 196.f, 0.06f);
            a.wave = Wave::Triangle;
            a.endFrequency = 175.f;
            Tone b = Note(0.f, 0.16f, 208.f, 0.06f, 0.6f);
            b.endFrequency = 185.f;
            s.Add(a).Add(b);
            break;
        }
        case GameSound::Snap: {
            // A click, then a pop up a fifth.
            Tone click = Note(0.f, 0.015f, 1.f, 0.004f, 0.5f);
            click.wave = Wave::Noise;
            click.attack = 0.0005f;
            // The pop starts 5 ms in, while the 15 ms click is still sounding, so the two are
            // heard as one event. Rising from 660 to 990 Hz is a ratio of 1.5, the fifth.
            Tone pop = Note(0.005f, 0.16f, 660.f, 0.06f);
            pop.endFrequency = 990.f;
            pop.overtone = 0.25f;
            s.Add(click).Add(pop);
            break;
        }
        case GameSound::Pin: {
            // A small bell.
            Tone t = Note(0.f, 0.3f, E6, 0.09f);
            t.overtone = 0.3f;
            t.attack = 0.002f;
            s.Add(t);
            // At 2.76 times E6, about 3639 Hz, this partial is not a whole multiple of the main
            // tone, which gives the metallic ring. It decays three times as fast, leaving the
            // plain note behind.
            s.Add(Note(0.f, 0.2f, E6 * 2.76f, 0.03f, 0.15f));
            break;
        }
        case GameSound::Win: {
            // A short major chord, rolled upward and left to ring.
            const float notes[] = {C5, E5, G5, C6};
            for (int i = 0; i < 4; ++i) {
                // Each note starts 55 ms after the one before and is shortened by the same amount,
                // so all four end together at 0.85 seconds. The last starts at 0.165 and lasts
                // 0.685.
                Tone t = Note(0.055f * i, 0.85f - 0.055f * i, notes[i], 0.28f);
                t.overtone = 0.25f;
                t.attack = 0.006f;
                s.Add(t);
            }
            break;
        }
        case GameSound::Tap: {
            Tone t = Note(0.f, 0.05f, 880.f, 0.014f);
            t.endFrequency = 700.f;
            t.attack = 0.001f;
            s.Add(t);
            break;
        }
        case GameSound::Gem: {
            // Two glassy notes a fourth apart.
            s.Add(Note(0.f, 0.16f, G6, 0.05f));
            // Enters 45 ms after the first note and overlaps it, ending at 0.225 seconds against
            // 0.16.
            s.Add(Note(0.045f, 0.18f, C7, 0.06f, 0.8f));
            break;
        }
    }
}

}  // namespace

GameSoundRecipe GameSoundBank::Recipe(GameSound sound) {
    switch (sound) {
        case GameSound::PickUp:
            return {sound, 0.45f, 0.05f};
        case GameSound::Wrap:
            return {sound, 0.3f, 0.045f};
        case GameSound::Unwind:
            return {sound, 0.25f, 0.05f};
        case GameSound::Red:
            return {sound, 0.45f, 0.3f};
        case GameSound::Snap:
            return {sound, 0.55f, 0.05f};
        case GameSound::Pin:
            return {sound, 0.35f, 0.08f};
        case GameSound::Win:
            return {sound, 0.6f, 0.5f};
        case GameSound::Tap:
            return {sound, 0.35f, 0.03f};
        case GameSound::Gem:
            return {sound, 0.3f, 0.06f};
    }
    // A value outside the enum gets a zero peak and no interval.
    return {sound, 0.f, 0.f};
}

SoundClip GameSoundBank::Make(GameSound sound, int sampleRate) {
    // The second argument differs from sound to sound but not from run to run, so a sound is
    // always built from the same inputs.
    SoundSynth synth(sampleRate, 0x5eed + static_cast<uint32_t>(sound));
    Describe(sound, synth);
    return synth.Build(Recipe(sound).peak);
}

void GameSoundBank::Fill(SoundService& service) {
    for (GameSound sound : AllGameSounds) {
        const char* name = GameSoundName(sound);
        // A clip already filed under the name is kept, so a second Fill does no synthesis, and a
        // clip added beforehand takes the place of the built one.
        if (service.Has(name)) continue;
        GameSoundRecipe r = Recipe(sound);
        // Clips are made at the service's own sample rate, so the two can't drift apart if that
        // constant changes.
        service.Add(name, std::make_shared<SoundClip>(Make(sound, SoundService::SampleRate)),
                    Loudness, r.minInterval);
    }
}

}  // namespace tanglo
