-- A tiny pinyin dictionary for the keyboard tests, loaded with the sqlite3
-- tool. "ni" has 25 candidates over two rows (with a doubled space that
-- makes an empty part), "hao" has 11, "zhong" 3.
create table pinyin (pinyin text, word text);
insert into pinyin values ('ni', 'n00 n01 n02 n03 n04 n05 n06 n07 n08 n09 n10 n11');
insert into pinyin values ('ni', 'n12 n13  n14 n15 n16 n17 n18 n19 n20 n21 n22 n23 n24');
insert into pinyin values ('hao', 'h00 h01 h02 h03 h04 h05 h06 h07 h08 h09 h10');
insert into pinyin values ('zhong', '中 种 重');
insert into pinyin values ('zhongguo', '中国');
