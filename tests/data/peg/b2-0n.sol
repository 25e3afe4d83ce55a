remove 14
jump 6 10
jump 14 13
jump 5 9
jump 12 13
