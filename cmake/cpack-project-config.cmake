# SPDX-License-Identifier: MIT
# Read by cpack before each generator (CPACK_PROJECT_CONFIG_FILE): the
# packages take the time of the build's configure, SOURCE_DATE_EPOCH
# (cmake/reproducible.cmake), for every file in them and for their own
# headers, whatever the environment of the cpack run.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TARNIX_SOURCE_DATE_EPOCH}")
