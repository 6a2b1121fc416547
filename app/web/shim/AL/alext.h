// The one OpenAL extension value the audio back end uses, which Emscripten's headers leave out (its OpenAL
// implements AL_EXT_float32 all the same).
#pragma once

#ifndef AL_FORMAT_STEREO_FLOAT32
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif
