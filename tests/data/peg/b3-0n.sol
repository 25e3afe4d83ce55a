remove 29
jump 37 38
jump 21 22
jump 30 26
jump 46 42
jump 23 22
jump 39 38
jump 21 37
jump 45 41
jump 53 37
jump 25 21
