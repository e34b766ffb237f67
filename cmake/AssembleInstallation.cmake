# cmake -DSOURCE=content -DTARGET=<game dir> -P AssembleInstallation.cmake
# Copies the installation's top folders from SOURCE into TARGET.
foreach(top data ini lang graphics)
  if(IS_DIRECTORY ${SOURCE}/${top})
    file(COPY ${SOURCE}/${top} DESTINATION ${TARGET})
  endif()
endforeach()
