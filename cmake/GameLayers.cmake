# The game's folders from the bottom up. A folder may include the folders before it in this list and
# never one after it. settings/ is the floor they all stand on; scenes/ assembles them all.
set(CHECKERS_GAME_LAYERS settings texts economy ads ui match menu scenes)
