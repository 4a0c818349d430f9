# The web page in headless Chromium (Debian's, no browser download), driven
# by playwright-core from tests/web/node_modules (scripts/setup installs it
# with npm ci), compared with the simulated console.
if(TARGET web)
  find_program(TAVLO_NODE node REQUIRED)
  find_program(TAVLO_CHROMIUM chromium REQUIRED)
  set(web_cases
    loads_and_shows_the_simulated_screen
    pal_shows_528_rows_at_50_fields
    key_and_tap_start_games
    presses_light_their_pads_and_start_ends
    sound_plays_each_lit_pad_and_mute_is_kept
    volume_slider_scales_the_sound_and_is_remembered
    reset_prints_reset_and_ends
    panel_shows_the_legend_and_finger_sized_controls
    link_previews_name_the_game_and_show_the_board
    ended_screen_starts_again_by_key
    ended_screen_starts_again_by_button_and_controller
    ended_screen_on_a_phone_starts_again_by_key
    ended_screen_on_a_phone_starts_again_by_button_and_controller
    opened_as_a_file_says_how_to_serve_it
    offline_after_one_visit_and_installable
    a_first_visit_loads_each_file_once_and_keeps_only_the_pages_own
    the_pictures_unpack_to_the_artworks_words
    manifest_has_a_maskable_icon_and_screenshots_of_the_game
    a_new_build_is_taken_on_the_next_visit
    short_key_presses_start_games_on_the_title_screen
    short_taps_start_games_on_a_phones_title_screen
    scoreboard_keeps_the_longest_sequence_repeated
    scoreboard_on_a_phone_keeps_the_longest_sequence_repeated
    consoles_text_stays_off_the_picture_until_asked_for
    a_loss_counts_down_to_the_next_game
    timing_meets_the_console)
  foreach(case ${web_cases})
    add_test(NAME web.${case} COMMAND ${TAVLO_NODE} ${CMAKE_CURRENT_LIST_DIR}/page_test.js ${case})
    set_tests_properties(web.${case} PROPERTIES TIMEOUT 180 LABELS web
      ENVIRONMENT "TAVLO_SITE=${CMAKE_BINARY_DIR}/site;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>;CHROMIUM=${TAVLO_CHROMIUM};TAVLO_PICTURES=${TAVLO_GENERATED}/pictures")
  endforeach()
  # The panel as a player meets it: keyboard, touch, layout and words.
  foreach(case focused_buttons_press_what_they_say start_asks_before_a_touch_quits layout_fits_a_players_screens
               ended_screen_shows_the_last_round_and_the_best opened_as_a_file_disables_the_panel)
    add_test(NAME web.panel.${case} COMMAND ${TAVLO_NODE} ${CMAKE_CURRENT_LIST_DIR}/panel_test.js ${case})
    set_tests_properties(web.panel.${case} PROPERTIES TIMEOUT 180 LABELS web
      ENVIRONMENT "TAVLO_SITE=${CMAKE_BINARY_DIR}/site;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>;CHROMIUM=${TAVLO_CHROMIUM}")
  endforeach()
  # Real time: not beside the other tests.
  set_tests_properties(web.timing_meets_the_console PROPERTIES RUN_SERIAL TRUE)
  # Scripts played on the page in real time give tavlo-sim's trace: a won
  # game in each format (about 4 min), a lost one, the sticks and Reset, the
  # fastest attract pace, Start.
  # And an address it cannot play is refused with a message; a hidden page
  # stops console time.
  # A script of several MiB plays, the page's calls answer before the
  # program has loaded, and the trace it keeps is bounded.
  foreach(case ntsc_win pal_win pal_loss pal_sticks_and_reset ntsc_fastest_attract ntsc_start_ends refused hidden_page_stops_console_time
          speed_four_times_real_time large_script_plays calls_answer_before_the_program_starts kept_trace_is_bounded)
    add_test(NAME web.trace.${case} COMMAND ${TAVLO_NODE} ${CMAKE_CURRENT_LIST_DIR}/trace_test.js ${case})
    set_tests_properties(web.trace.${case} PROPERTIES TIMEOUT 600 LABELS web
      ENVIRONMENT "TAVLO_SITE=${CMAKE_BINARY_DIR}/site;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>;CHROMIUM=${TAVLO_CHROMIUM}")
  endforeach()
  # The won games start first, even on a fresh build with no timings yet.
  set_tests_properties(web.trace.ntsc_win web.trace.pal_win PROPERTIES COST 250)
  # Every scenario test's script (those up to TAVLO_PAGE_CORPUS_LONGEST s)
  # played at ?speed=max gives tavlo-sim's trace: shared out among a few
  # cases of a few lanes.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(corpus_shards 2)
  set(corpus_lanes 2)
  math(EXPR last_shard "${corpus_shards} - 1")
  foreach(k RANGE ${last_shard})
    add_test(NAME web.corpus.share_${k}
             COMMAND ${TAVLO_NODE} ${CMAKE_CURRENT_LIST_DIR}/corpus_test.js ${k} ${corpus_shards} ${corpus_lanes})
    set_tests_properties(web.corpus.share_${k} PROPERTIES TIMEOUT 900 LABELS web FIXTURES_REQUIRED script_corpus COST 1000
      ENVIRONMENT "TAVLO_SITE=${CMAKE_BINARY_DIR}/site;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>;CHROMIUM=${TAVLO_CHROMIUM};TAVLO_SCRIPT_CORPUS=${TAVLO_SCRIPT_CORPUS};TAVLO_CORPUS_LONGEST=${TAVLO_PAGE_CORPUS_LONGEST};TAVLO_PYTHON=${Python3_EXECUTABLE}")
  endforeach()
  # Games played at the page with keys and with taps: their recordings
  # replay on tavlo-sim to the page's trace, and on the page when dropped.
  foreach(case keys_ntsc_lost_then_start taps_pal_lost_then_reset_and_dropped)
    add_test(NAME web.recording.${case} COMMAND ${TAVLO_NODE} ${CMAKE_CURRENT_LIST_DIR}/recording_test.js ${case})
    set_tests_properties(web.recording.${case} PROPERTIES TIMEOUT 300 LABELS web
      ENVIRONMENT "TAVLO_SITE=${CMAKE_BINARY_DIR}/site;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>;CHROMIUM=${TAVLO_CHROMIUM}")
  endforeach()
endif()
