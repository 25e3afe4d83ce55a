remove 8
jump 10 9
jump 2 6
jump 1 5
jump 13 9
jump 4 5
jump 11 10
jump 8 9
jump 7 6
jump 14 10
jump 6 5
