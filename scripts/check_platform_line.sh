#!/usr/bin/env bash
# Only engine/os includes system headers; each library is included only by
# the module that wraps it.
set -u
cd "$(dirname "$0")/.."
status=0
check() {  # check <include regex> <folders allowed, as one regex>
  local hits
  hits=$(grep -rnE "^\s*#\s*include\s*[<\"]($1)" engine gui game app 2>/dev/null | grep -vE "^($2)/" || true)
  if [ -n "$hits" ]; then
    echo "Include outside its module:"; echo "$hits"; status=1
  fi
}
check 'SDL|unistd\.h|pthread\.h|sys/|dlfcn\.h|fcntl\.h|pwd\.h|sched\.h|dirent\.h|fnmatch\.h|signal\.h' 'engine/os'
check 'GL/|EGL/' 'engine/os|engine/rendering'
check 'AL/|vorbis/|ogg/' 'engine/audio'
check 'png\.h|jpeglib\.h|jerror\.h' 'engine/rendering'
check 'tinyxml\.h' 'engine/xml'
check 'ft2build\.h|freetype' 'tools'
check 'cairo' 'tools'
exit $status
