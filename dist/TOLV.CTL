; Tolvane door configuration (TOLV.CTL), read from the game directory.
; One "Keyword value" per line; keywords are case-insensitive; a line that
; starts with ';' is a comment; a later line overrides an earlier one.
; docs/SYSOP.md describes every keyword.

; The BBS's name, shown to callers. Required.
BBSName      The Lucky Seven BBS

; The sysop's name; the first word is the first name. Required. The caller
; with this name may change the table's bet limit.
SysopName    Jane Doe

; Where the BBS writes the caller's drop file: DOOR32.SYS, DOOR.SYS or
; DORINFOn.DEF (the kind is taken from the file name). {node} stands for the
; node number (from /N or the drop file). Not needed when the BBS passes /D.
DropFile     /bbs/node{node}/door32.sys

; The node's log of console messages; {node} as above. Leave it out for none.
;NodeLog     /bbs/logs/tolvane{node}.log

; The caller's character set: CP437 for BBS terminals (SyncTERM, NetRunner),
; UTF8 for modern terminals (a Linux console, xterm, PuTTY set to UTF-8).
Charset      CP437

; Minutes without a key before the visit ends; 0 = never.
Inactivity   10

; Auto takes ANSI or RIP from the drop file and asks the caller's terminal
; whether it speaks RIP; ANSI or RIP force that mode without asking.
Graphics     Auto

; The rows of a caller's screen when the terminal does not tell: a telnet
; client reports its window, and other ANSI terminals are asked where their
; far corner is; one that answers neither gets this. 24 or more; with 24 the
; table keeps its key hint on the bank row, so nothing needs row 25.
Rows         25

; Yes plays on this console with no drop file (the sysop, in local mode).
Local        No

; The access (octal) of the game files a node makes in DATA, whatever the
; umask: the owner must read and write, other users may get nothing (one who
; can read a file can lock it and stop the table). 0660 lets the BBS's group
; in (give the game directory to that group); 0600 the owner only.
FileMode     0660
