// Functions of emscripten's own JavaScript that SDL2's browser code calls but does not ask
// for when SDL2 is built outside emscripten's ports: the audio context's wake-up on the
// first input, and calls into the program's function table (the audio callback).
mergeInto(LibraryManager.library, {
  sk_web_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  sk_web_link_sdl_helpers: function () {},
});
