"""The playthrough generator: turns a level's exported tables into scenarios
for the headless driver (see generate.py for the command line).

- tables.py reads the tables that level-tables prints;
- movieart.py reads the art source the build drew the level's movie from;
- geometry.py takes the strip's and the scroll bar's geometry from the art
  sources themselves;
- script.py writes a scenario and keeps its virtual time;
- shell.py holds the steps outside a level (start, level map, buying,
  fetching, leaving) and the completion's rates;
- steps.py makes the steps each interaction kind gives, play.py plays them
  (walking, the strip, the mini-puzzles, the level's end) and plans the
  route;
- plugins/ is where a level adds its puzzle solvers and its own steps.
"""
