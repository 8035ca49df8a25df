<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="pieces" tilewidth="128" tileheight="128" tilecount="104" columns="13">
 <image source="pieces.png" width="1664" height="1024"/>
</tileset>
