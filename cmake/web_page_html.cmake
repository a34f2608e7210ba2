# Writes a web page from its shell: the page's scripts inline, and, for the single file, its
# icon and the machine's script too (a worker is made from it), and the release's VERSION in a
# small line. Run at build time, after the machine's script is linked.
# The page served beside its files links its manifest (MANIFEST_LINK).
# cmake -DSHELL=... -DPAGE_DIR=... -DICON=... -DVERSION=... [-DMACHINE_SCRIPT=...]
#       -DDISK_REDIRECT=... -DMANIFEST_LINK=... -DNODE=... -DMINIFIER=... -DOUTPUT=... -P

# The page's scripts without their comments and spaces, by emscripten's own minifier, as the
# machine's script is: what a first visit fetches stays small.
function(read_minified file variable)
  execute_process(COMMAND ${NODE} ${MINIFIER} ${PAGE_DIR}/${file} minifyWhitespace
                  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
read_minified(page.js PAGE_SCRIPT)
read_minified(painter.js PAINTER)
read_minified(sound_queue.js SOUND_QUEUE)
read_minified(sound_worklet.js SOUND_WORKLET)
set(MACHINE "")
if(MACHINE_SCRIPT)
  file(READ ${MACHINE_SCRIPT} machine)
  string(FIND "${machine}" "</script" closes)
  if(NOT closes EQUAL -1)
    message(FATAL_ERROR "${MACHINE_SCRIPT} holds </script and cannot be inlined")
  endif()
  set(MACHINE "<script type=\"text/x-machine\" id=\"machine\">${machine}</script>")
endif()
# The single file carries its icon; the page served beside its files links the one there, which
# the browser fetches after the page and keeps, off the first visit's way to the show.
if(MACHINE_SCRIPT)
  execute_process(COMMAND base64 -w0 ${ICON} OUTPUT_VARIABLE icon COMMAND_ERROR_IS_FATAL ANY)
  set(icon "data:image/png;base64,${icon}")
else()
  get_filename_component(icon ${ICON} NAME)
endif()
set(ICON_LINK "<link rel=\"icon\" type=\"image/png\" href=\"${icon}\">")
configure_file(${SHELL} ${OUTPUT} @ONLY)
