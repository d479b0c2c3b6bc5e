# Lays out the R package's sources in PACKAGE (the files of SOURCE, with the
# DESCRIPTION and Makevars written in GENERATED and Rcpp's registration
# code), then installs it into LIBRARY with R CMD INSTALL.
file(REMOVE_RECURSE ${PACKAGE})
file(MAKE_DIRECTORY ${PACKAGE})
foreach(item IN ITEMS R src man tests NAMESPACE LICENSE)
    file(COPY ${SOURCE}/${item} DESTINATION ${PACKAGE})
endforeach()
file(REMOVE ${PACKAGE}/src/Makevars.in)
file(COPY ${GENERATED}/DESCRIPTION ${GENERATED}/Makevars DESTINATION ${PACKAGE})
file(RENAME ${PACKAGE}/Makevars ${PACKAGE}/src/Makevars)
execute_process(COMMAND ${RSCRIPT} --vanilla -e "Rcpp::compileAttributes('${PACKAGE}')"
                COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY ${LIBRARY})
set(ENV{MAKEFLAGS} -j2)
# Stripped, as packaged shared objects are (debug information of the
# libraries linked whole would make it tens of MB).
execute_process(COMMAND ${R} CMD INSTALL --strip --library=${LIBRARY} ${PACKAGE}
                COMMAND_ERROR_IS_FATAL ANY)
