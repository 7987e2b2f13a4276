// bitwise operators, shifts and their precedence
ShowMessage(6 & 3);
ShowMessage(6 | 3);
ShowMessage(6 ^ 3);
ShowMessage(~0);
ShowMessage(~5);
ShowMessage(1 << 10);
ShowMessage(-16 >> 2);
ShowMessage(1 << 64);
ShowMessage(1 << 65);
ShowMessage(0xFF & 0x0F | 0x30);
ShowMessage(1 | 2 ^ 3 & 4);
ShowMessage(1 << 2 + 1);
ShowMessage(3 & 1 == 1);
ShowMessage(2.5 | 0);
ShowMessage(0xFFFFFFFFFFFFFFFF);
ShowMessage(!0 && !!5);
